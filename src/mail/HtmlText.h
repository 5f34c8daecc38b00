#pragma once

#include <string>
#include <string_view>

namespace tersa::mail {

/**
 * The readable text of an HTML document (UTF-8 in, UTF-8 out), through
 * libxml2's HTML parser: script, style and head are dropped, white space is
 * collapsed outside <pre>, block elements and <br> end lines, list items get
 * "- ", and at most one empty line separates blocks.
 */
std::string htmlToText(std::string_view html);

} // namespace tersa::mail
