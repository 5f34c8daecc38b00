#pragma once

namespace tersa {

/** Whether a structure-keeping run writes the quote markers back. */
enum class QuoteMarkers { Remove, Keep };

/**
 * The structure-keeping mode of a cleaning run. Off, the run is the classic
 * one, byte for byte. `flowed` is decided by the caller: on when asked for,
 * or when a mail reader found `format=flowed` (it also reports DelSp).
 */
struct StructureOptions
{
    bool keepStructure = false;
    bool flowed = false;
    bool flowedDelSp = false;
    QuoteMarkers quoteMarkers = QuoteMarkers::Remove;

    bool operator==(const StructureOptions&) const = default;
};

} // namespace tersa
