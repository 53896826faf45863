# For the scripts run with cmake -P that turn UTF-8 text files into C++ sources holding the texts
# in an ANSI code page: the conversion, the split into lines, and the bytes as literal text.

# ansi_text_lines(<in> <codepage> <scratch> <subject> <out>): the lines of <in> in <codepage>,
# each as hex bytes. Lines end at LF; a CR before it is dropped; a last line without LF still
# counts. iconv without //TRANSLIT fails on a character the code page cannot hold, and so does
# this, saying that <subject> ("a line") cannot be held; <scratch> is a file it may use.
function(ansi_text_lines in codepage scratch subject out)
  execute_process(
    COMMAND iconv -f UTF-8 -t CP${codepage} ${in}
    OUTPUT_FILE ${scratch}
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE ${scratch})
    message(FATAL_ERROR "${subject} cannot be held by code page ${codepage} (${in}): ${err}")
  endif()
  file(READ ${scratch} hex HEX)
  file(REMOVE ${scratch})

  string(LENGTH "${hex}" hexlen)
  set(lines)
  set(line "")
  set(pos 0)
  while(pos LESS hexlen)
    string(SUBSTRING "${hex}" ${pos} 2 byte)
    math(EXPR pos "${pos} + 2")
    if(byte STREQUAL "0a")
      list(APPEND lines "${line}")
      set(line "")
    elseif(NOT byte STREQUAL "0d")
      string(APPEND line "${byte}")
    endif()
  endwhile()
  if(NOT line STREQUAL "")
    list(APPEND lines "${line}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# ansi_literal_text(<hex> <out>): the bytes as the inside of a C++ string literal, every byte that
# is not plain printable ASCII (quotes, backslash, '?' and the characters CMake's lists treat
# specially included) as an octal escape, so the source stays 7-bit and no escape can swallow
# the next character.
function(ansi_literal_text hex out)
  string(LENGTH "${hex}" len)
  set(text "")
  set(pos 0)
  while(pos LESS len)
    string(SUBSTRING "${hex}" ${pos} 2 byte)
    math(EXPR pos "${pos} + 2")
    math(EXPR value "0x${byte}")
    if(value GREATER_EQUAL 32 AND value LESS 127 AND NOT value EQUAL 34 AND NOT value EQUAL 92
       AND NOT value EQUAL 63 AND NOT value EQUAL 59 AND NOT value EQUAL 91
       AND NOT value EQUAL 93)
      string(ASCII ${value} ch)
      string(APPEND text "${ch}")
    else()
      math(EXPR o1 "${value} / 64")
      math(EXPR o2 "(${value} / 8) % 8")
      math(EXPR o3 "${value} % 8")
      string(APPEND text "\\${o1}${o2}${o3}")
    endif()
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
