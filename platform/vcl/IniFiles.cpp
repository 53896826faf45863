// Settings files, read through the private profile strings of the file services.
#include "IniFiles.h"

#include "Dos.h"

namespace vcl {

std::string TIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const {
    return dos::GetPrivateProfileString(section, ident, def, fileName_);
}

}  // namespace vcl
