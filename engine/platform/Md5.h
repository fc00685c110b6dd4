#pragma once
#include <string>
#include <string_view>

namespace eng {

/// The MD5 digest of the bytes as 32 lowercase hexadecimal digits. Used to check downloaded
/// files against the codes of the update list; not for anything secret.
std::string md5Hex(std::string_view bytes);

}  // namespace eng
