// Resources compiled into the module: form layouts, pictures, cursors, icons, sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vcl {

struct EmbeddedResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// The module's resource by file name (case-insensitive); empty when there is none.
std::span<const std::uint8_t> FindResource(std::string_view name);
bool HasResource(std::string_view name);

}  // namespace vcl

// Defined by the table that twk_embed_resources generates for each module.
const vcl::EmbeddedResource* TwkModuleResources(std::size_t& count);
