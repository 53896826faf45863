# Turns the about box's four language sets (UTF-8 text files, ten lines each) into a C++ source
# holding the lines in their code pages: Windows-1250 for Polish, Windows-1252 for the others.
# A line may name a setting as <ContactMail>, <ContactFax> or <ContactFaxSpaced> (the fax number
# with a blank after its leading plus sign); the generated code puts the setting's value there.
# iconv without //TRANSLIT fails on a character the code page cannot hold, and so does the build.
#   cmake -DIN_DIR=<dir of DEN.txt ...> -DOUT=<file>.cpp -P GenAboutTexts.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/AnsiText.cmake)

set(codes DEN GBR GER POL)
set(codepage_DEN 1252)
set(codepage_GBR 1252)
set(codepage_GER 1252)
set(codepage_POL 1250)
set(placeholders ContactMail ContactFax ContactFaxSpaced)

# One line of bytes (hex) as a C++ expression: string literals of the bytes between the settings
# it names, joined by + with those settings.
function(line_expression hex out)
  string(LENGTH "${hex}" len)
  set(pieces)
  set(run "")
  set(pos 0)
  while(pos LESS len)
    string(SUBSTRING "${hex}" ${pos} 2 byte)
    math(EXPR value "0x${byte}")
    # '<' opens a placeholder when a known name and '>' follow.
    set(matched "")
    if(value EQUAL 60)
      foreach(name ${placeholders})
        string(HEX "${name}>" name_hex)
        string(TOLOWER "${name_hex}" name_hex)
        string(LENGTH "${name_hex}" nlen)
        math(EXPR after "${pos} + 2")
        string(SUBSTRING "${hex}" ${after} ${nlen} candidate)
        if(candidate STREQUAL name_hex)
          set(matched ${name})
          math(EXPR skip "2 + ${nlen}")
        endif()
      endforeach()
    endif()
    if(matched)
      if(NOT run STREQUAL "")
        ansi_literal_text("${run}" text)
        list(APPEND pieces "\"${text}\"")
      endif()
      list(APPEND pieces "${matched}()")
      set(run "")
      math(EXPR pos "${pos} + ${skip}")
      continue()
    endif()
    string(APPEND run "${byte}")
    math(EXPR pos "${pos} + 2")
  endwhile()
  list(LENGTH pieces npieces)
  if(NOT run STREQUAL "" OR npieces EQUAL 0)
    ansi_literal_text("${run}" text)
    list(APPEND pieces "\"${text}\"")
  endif()
  list(JOIN pieces " + " expr)
  set(${out} "std::string(${expr})" PARENT_SCOPE)
endfunction()

set(body "")
foreach(code ${codes})
  set(in ${IN_DIR}/${code}.txt)
  ansi_text_lines(${in} ${codepage_${code}} ${OUT}.${code}.ansi "a line" lines)
  list(LENGTH lines count)
  if(NOT count EQUAL 10)
    message(FATAL_ERROR "${count} lines; a language set has exactly 10 lines (${in})")
  endif()

  string(APPEND body "        // ${code}, code page ${codepage_${code}}\n        {\n")
  foreach(l ${lines})
    line_expression("${l}" expr)
    string(APPEND body "            ${expr},\n")
  endforeach()
  string(APPEND body "        },\n")
endforeach()

file(WRITE ${OUT}.tmp
"// Generated from about/abouttexts/*.txt by GenAboutTexts.cmake; do not edit.\n"
"#include \"AboutTexts.h\"\n\n"
"#include <array>\n\n"
"#include \"Settings.h\"\n\n"
"namespace abouttexts {\n\n"
"namespace {\n\n"
"std::string ContactMail() { return settings::ContactMail; }\n"
"std::string ContactFax() { return settings::ContactFax; }\n"
"std::string ContactFaxSpaced() { return FaxWithBlankAfterPlus(settings::ContactFax); }\n\n"
"using Set = std::array<std::string, LineCount>;\n\n"
"const std::array<Set, LanguageCount>& Sets() {\n"
"    static const std::array<Set, LanguageCount> sets{{\n"
"${body}"
"    }};\n"
"    return sets;\n"
"}\n\n"
"}  // namespace\n\n"
"const std::string& Line(int lang, int line) {\n"
"    static const std::string none;\n"
"    if (lang < 1 || lang > LanguageCount || line < 1 || line > LineCount) return none;\n"
"    return Sets()[static_cast<std::size_t>(lang - 1)][static_cast<std::size_t>(line - 1)];\n"
"}\n\n"
"}  // namespace abouttexts\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
