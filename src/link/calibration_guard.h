#pragma once

namespace qx418 {

class LanguageTable;
class MemoryImage;
class MessageBoxService;

// A radio whose calibration block is erased (all 0xFF) no longer transmits
// on frequency or at the right power; nobody sends such a block on purpose
// without knowing. True when `image` may go to the radio: its calibration
// block holds values, or the user answered Yes to IDS_CALIB_ERASED_WRITE,
// whose default answer is No.
bool ConfirmCalibrationWrite(const MemoryImage& image, const LanguageTable& language,
                             MessageBoxService& messages);

} // namespace qx418
