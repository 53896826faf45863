// The run time: short strings, rounding, exceptions, file names, searches and untyped files.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dos {
class Search;
class File;
}

namespace vcl {

// ---- Short strings --------------------------------------------------------------------------
// At most 255 characters; a longer value or concatenation keeps its first 255.
class ShortString {
public:
    static constexpr std::size_t MaxLength = 255;
    ShortString() = default;
    ShortString(const char* s) : ShortString(std::string_view(s)) {}
    ShortString(std::string_view s) : s_(s.substr(0, MaxLength)) {}
    ShortString(const std::string& s) : ShortString(std::string_view(s)) {}
    ShortString(char c) : s_(1, c) {}

    const std::string& str() const { return s_; }
    operator const std::string&() const { return s_; }
    std::size_t Length() const { return s_.size(); }
    bool Empty() const { return s_.empty(); }
    char operator[](std::size_t i) const { return s_[i]; }  // 0-based
    // Whether a concatenation would have been cut.
    static bool Fits(std::size_t a, std::size_t b) { return a + b <= MaxLength; }

    ShortString& operator+=(std::string_view o) {
        s_.append(o.substr(0, MaxLength - s_.size()));
        return *this;
    }
    friend ShortString operator+(ShortString a, std::string_view b) { return a += b; }
    friend ShortString operator+(ShortString a, const ShortString& b) { return a += b.str(); }
    friend ShortString operator+(ShortString a, const char* b) { return a += std::string_view(b); }
    friend ShortString operator+(ShortString a, char c) { return a += std::string_view(&c, 1); }
    friend bool operator==(const ShortString& a, const ShortString& b) { return a.s_ == b.s_; }
    friend bool operator==(const ShortString& a, std::string_view b) { return a.s_ == b; }

private:
    std::string s_;
};

// Round to the nearest integer, an exact half to the even neighbour.
long Round(double x);
long Round(long double x);

// ---- Exceptions -----------------------------------------------------------------------------
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
class EInOutError : public Exception {
public:
    EInOutError(int code, std::string message) : Exception(std::move(message)), ErrorCode(code) {}
    int ErrorCode;
};
class EConvertError : public Exception {
    using Exception::Exception;
};
class EFOpenError : public Exception {  // "Cannot open file %s"
    using Exception::Exception;
};
class EMCIDeviceError : public Exception {  // "No MCI device open", multimedia errors
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
class EResourceError : public Exception {  // form resources: file and line in the message
    using Exception::Exception;
};

// The platform's message texts.
constexpr const char* SFOpenError = "Cannot open file %s";
constexpr const char* SMCINotOpen = "No MCI device open";
std::string Format(const char* pattern, std::string_view arg);  // one %s

// ---- Command line ---------------------------------------------------------------------------
// The program's command line, split into words at runs of characters with codes 32 or below.
void SetCommandLine(int argc, char** argv);
int ParamCount();
std::string ParamStr(int index);  // 0: the program's DOS path

// ---- Strings --------------------------------------------------------------------------------
std::string IntToStr(long v);
std::string UpperCase(std::string_view s);  // ASCII letters only, as the run time did
// Comparison that ignores the case of ASCII letters, as the run time did: names of components,
// properties, classes, resources and files.
bool SameText(std::string_view a, std::string_view b);
// The order of the same comparison: below 0, 0 or above 0, byte by byte with letters folded.
int CompareText(std::string_view a, std::string_view b);
std::string ExtractFileName(std::string_view path);  // after the last '\' or ':'
std::string ExtractFilePath(std::string_view path);  // up to and including it

// ---- Files and searches ---------------------------------------------------------------------
bool FileExists(std::string_view dosPath);  // normal files only; no folders
long DiskSize(int drive);                    // 0 current, 1 A:, ...; -1 when not ready
void GetDir(int drive, std::string& dir);    // 0 current; "E:\INSTALL", a root as "E:\"

constexpr unsigned faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
                   faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F;
struct TSearchRec {
    std::int32_t Time = 0;
    std::int32_t Size = 0;
    unsigned Attr = 0;
    std::string Name;
    dos::Search* handle = nullptr;
    TSearchRec() = default;
    TSearchRec(const TSearchRec&) = delete;
    TSearchRec& operator=(const TSearchRec&) = delete;
    ~TSearchRec();
};
int FindFirst(std::string_view path, unsigned attr, TSearchRec& f);  // 0 when found
int FindNext(TSearchRec& f);
void FindClose(TSearchRec& f);

// Untyped files with the run time's program-wide open mode for reading (FileMode) and
// IOResult-style error reporting: each call returns 0 or a DOS error code and raises nothing.
int FileMode();
void SetFileMode(int mode);
struct TUntypedFile {
    std::string name;
    dos::File* handle = nullptr;
    TUntypedFile() = default;
    TUntypedFile(const TUntypedFile&) = delete;
    TUntypedFile& operator=(const TUntypedFile&) = delete;
    ~TUntypedFile();  // closes a file left open
};
void AssignFile(TUntypedFile& f, std::string_view dosPath);
int Reset(TUntypedFile& f);    // open for reading in FileMode, record size 1
int Rewrite(TUntypedFile& f);  // create anew
int FileSize(TUntypedFile& f, std::int32_t& size);
int BlockRead(TUntypedFile& f, void* buf, std::uint16_t count, std::uint16_t& result);
int BlockWrite(TUntypedFile& f, const void* buf, std::uint16_t count, std::uint16_t& result);
int CloseFile(TUntypedFile& f);
bool IsOpen(const TUntypedFile& f);

}  // namespace vcl
