#include "Resources.h"

#include "SysUtils.h"

namespace vcl {

namespace {

const EmbeddedResource* Lookup(std::string_view name) {
    std::size_t count = 0;
    const EmbeddedResource* table = TwkModuleResources(count);
    for (std::size_t i = 0; i < count; ++i)
        if (SameText(table[i].name, name)) return &table[i];
    return nullptr;
}

}  // namespace

std::span<const std::uint8_t> FindResource(std::string_view name) {
    const EmbeddedResource* r = Lookup(name);
    if (!r) return {};
    return {r->data, r->size};
}

bool HasResource(std::string_view name) { return Lookup(name) != nullptr; }

}  // namespace vcl
