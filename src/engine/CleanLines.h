#pragma once

#include "CharSet.h"
#include "ReconstructRules.h"

#include <string>

namespace tersa {

/**
 * Forwarding removal followed by paragraph reconstruction, in one pass over the
 * text: the same result as RemoveForwardingChars then ReconstructParagraphs,
 * with each line moved once instead of twice. In place; the text never grows.
 */
template <class Ch>
void RemoveForwardingCharsAndReconstruct(std::basic_string<Ch>& text, const CharSet<Ch>& forwarding,
                                         const ReconstructRules<Ch>& rules);

} // namespace tersa
