#pragma once

/** The four rule lists, in the order in which they are loaded and saved. */
enum class RuleList { ForwardingCharacters, ReplacementStrings, PunctuationStrings, LineCompareStrings };
