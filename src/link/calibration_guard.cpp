/*
 * Asks before an image whose calibration block is erased goes to the radio; any other image passes
 * without a question.
 */
#include "link/calibration_guard.h"

#include "platform/message_box.h"
#include "radio/memory_image.h"
#include "text/language_table.h"

namespace qx418 {

bool ConfirmCalibrationWrite(const MemoryImage& image, const LanguageTable& language,
                             MessageBoxService& messages) {
    if (!image.CalibrationErased())
        return true;
    // Any answer but Yes refuses the write.
    return messages.Show(language.LookupString("IDS_CALIB_ERASED_WRITE"),
                         language.LookupString("IDS_CONFIRM"), MbButtons::YesNoDefaultNo,
                         MbIcon::Exclamation) == MbResult::Yes;
}

} // namespace qx418
