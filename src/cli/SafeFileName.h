#pragma once

#include <string>

/**
 * A file name (without extension) for a message: "YYYY-MM-DD_HHMM_subject".
 * Only letters, digits, '-' and '.' of the subject are kept (other characters
 * become '_', runs of them one), letters of other scripts included; the name never
 * starts with a dot, holds no '/' and stays under 100 bytes.
 */
std::string safeFileName(const std::string& sortDate, const std::string& subject);
