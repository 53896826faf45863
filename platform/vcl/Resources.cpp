/*
 * Looks embedded files up by a linear scan of the module's generated table, comparing names of
 * equal length without regard to case.
 */
#include "Resources.h"

#include <strings.h>

namespace vcl {

std::span<const std::uint8_t> FindResource(std::string_view name) {
    std::size_t count = 0;
    const EmbeddedResource* table = TwkModuleResources(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view n(table[i].name);
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0)
            return {table[i].data, table[i].size};
    }
    // An entry of zero length gives an empty span too; only HasResource tells that from no entry.
    return {};
}

bool HasResource(std::string_view name) {
    std::size_t count = 0;
    const EmbeddedResource* table = TwkModuleResources(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view n(table[i].name);
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) return true;
    }
    return false;
}

}  // namespace vcl
