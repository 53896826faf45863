// Components with owners, and lists of 8-bit strings.
#include "Classes.h"

#include <algorithm>

#include "Dos.h"
#include "PropValues.h"

namespace vcl {

// ---- Components -----------------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->Insert(this);
}

// Owned components are freed first, while this list still exists to take their removals. Only then
// does the component leave its owner's list; one deleted by its owner arrives here with owner_
// already null and skips that step.
TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
    // The list is read afresh on each pass and no iterator is kept, so a destructor that frees
    // another component of the same owner may shorten the list in between.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        c->owner_ = nullptr;  // already out of the list: it must not remove itself again
        delete c;
    }
}

void TComponent::Remove(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // An unnamed component has an empty name, so without this check an empty search would match
    // the first of them. The search covers directly owned components only, in the order they were
    // added.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

bool TComponent::SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) {
    static const PropertyTable<TComponent> published{
        {"Tag", prop::Int, &TComponent::SetTag},
    };
    // There is no base class left to ask, so a false from the table ends the search for the
    // property.
    return published.Write(*this, name, value, ctx);
}

int TagOf(TObject* Sender) {
    // The cast also yields null for a null Sender, which therefore gives 0 as well.
    auto* c = dynamic_cast<TComponent*>(Sender);
    return c ? static_cast<int>(c->Tag()) : 0;
}

// ---- Line splitting -------------------------------------------------------------------------

namespace {

// The line rules shared by files and texts; a file additionally ends at Ctrl+Z.
std::vector<std::string> SplitLines(std::string_view bytes, std::size_t maxLineLength, bool ctrlZEnds) {
    std::vector<std::string> lines;
    std::string line;
    // Tells a last line without a line end from no line at all: "a\r\n" gives one line,
    // "a\r\n\r\nb" gives "a", "" and "b".
    bool open = false;  // characters seen since the last line end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (ctrlZEnds && c == '\x1A') break;
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            // Only CR followed by LF counts as one line end. LF followed by CR counts as two, so
            // "a\n\rb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            continue;
        }
        open = true;
        // Surplus characters are skipped, not wrapped: with a limit of 255, a line of 300
        // characters still gives one line.
        if (line.size() < maxLineLength) line += c;
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes, std::size_t maxLineLength) {
    return SplitLines(bytes, maxLineLength, true);
}

// ---- String lists ---------------------------------------------------------------------------

int TStrings::Add(const std::string& s) {
    const int i = Count();
    Insert(i, s);
    return i;
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

void TStrings::LoadFromFile(std::string_view dosPath) {
    // A text file is read whatever the program-wide open mode says, as a stream would open it.
    const int savedMode = dos::GetFileMode();
    dos::SetFileMode(0);
    dos::File* f = nullptr;
    const int openError = dos::OpenFile(dosPath, f);
    // The mode is put back before the result is looked at, so a failed open leaves it as it was
    // too.
    dos::SetFileMode(savedMode);
    if (openError != 0 || !f) throw EFOpenError(Format(SFOpenError, dosPath));

    std::string bytes;
    std::int64_t size = 0;
    int error = dos::FileSize(f, size);
    if (error == 0 && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t moved = 0;
        error = dos::ReadBlock(f, bytes.data(), bytes.size(), moved);
        // Cuts the buffer to what was really read; otherwise the zero bytes left by the first
        // resize would count as text.
        bytes.resize(moved);
    }
    // Closed before the error is raised, so a failed read leaves no file open, and the list has
    // not been touched yet.
    dos::CloseFile(f);
    if (error != 0) throw EInOutError(error, "Stream read error");
    SetTextFromLines(KeepsWholeLines() ? SplitLines(bytes, std::string::npos, false) : SplitTextLines(bytes));
}

void TStrings::SetTextFromLines(const std::vector<std::string>& lines) {
    // The bracket holds back the report of each Clear and Add, so the whole replacement ends in
    // one Changed.
    BeginUpdate();
    Clear();
    for (const auto& l : lines) Add(l);
    EndUpdate();
}

std::string TStrings::Text() const {
    std::string t;
    for (int i = 0; i < Count(); ++i) {
        t += Get(i);
        t += "\r\n";
    }
    return t;
}

void TStrings::SetText(std::string_view text) { SetTextFromLines(SplitLines(text, std::string::npos, false)); }

void TStrings::Assign(const TStrings& other) {
    if (&other == this) return;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(other.Count()));
    for (int i = 0; i < other.Count(); ++i) lines.push_back(other.Get(i));
    SetTextFromLines(lines);
}

void TStrings::EndUpdate() {
    // Calls nest: only the outermost EndUpdate reports, and one without a matching BeginUpdate
    // does nothing.
    if (updating_ > 0 && --updating_ == 0) Changed();
}

std::string TStringList::Get(int i) const {
    if (i < 0 || i >= Count()) throw EInvalidOperation("List index out of bounds (" + IntToStr(i) + ")");
    return items_[static_cast<std::size_t>(i)];
}

void TStringList::Put(int i, const std::string& s) {
    if (i < 0 || i >= Count()) throw EInvalidOperation("List index out of bounds (" + IntToStr(i) + ")");
    items_[static_cast<std::size_t>(i)] = s;
    Changed();
}

void TStringList::Insert(int i, const std::string& s) {
    // Unlike the other index checks this one lets i equal Count(), which appends; Add relies on
    // it.
    if (i < 0 || i > Count()) throw EInvalidOperation("List index out of bounds (" + IntToStr(i) + ")");
    items_.insert(items_.begin() + i, s);
    Changed();
}

void TStringList::Delete(int i) {
    if (i < 0 || i >= Count()) throw EInvalidOperation("List index out of bounds (" + IntToStr(i) + ")");
    items_.erase(items_.begin() + i);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void TStringList::SetTextFromLines(const std::vector<std::string>& lines) {
    // One assignment replaces all items, so a single Changed follows without an update bracket.
    items_ = lines;
    Changed();
}

void TStringList::Changed() {
    if (updating_ == 0 && OnChange) OnChange(this);
}

}  // namespace vcl
