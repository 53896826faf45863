// Settings files, read only: a bare file name means the Windows directory.
#pragma once

#include <string>

#include "Classes.h"

namespace vcl {

class TIniFile : public TObject {
public:
    explicit TIniFile(const std::string& fileName) : fileName_(fileName) {}
    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) const;
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

}  // namespace vcl
