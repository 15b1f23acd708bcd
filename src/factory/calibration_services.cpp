/*
 * Wraps the calibration block exchanges for the test-mode dialogs: a read goes into the image and
 * becomes an undo step, and a write goes out only after the write confirmation passes.
 */
#include "factory/calibration_services.h"

#include "link/calibration_guard.h"
#include "radio/wavet_doc.h"

namespace qx418 {

bool ReadCalibrationFromRadio(const CalibrationServices& services,
                              CalibrationExchange::PortAfterRead after) {
    // The read fills a copy, so a failed exchange leaves the image as it was.
    MemoryImage::Bytes bytes = services.doc.Image().Raw();
    if (!services.Exchange().ReadCalibrationBlock(bytes, after))
        return false;
    services.doc.Image().CopyIn(bytes);
    services.RecordStep("IDS_STEP_CALIBRATION_READ");
    if (services.afterRead)
        services.afterRead();
    return true;
}

bool WriteCalibrationToRadio(const CalibrationServices& services) {
    if (!ConfirmCalibrationWrite(services.doc.Image(), services.language, services.messages))
        return false;
    return services.Exchange().WriteCalibrationBlock(services.doc.Image().Raw());
}

} // namespace qx418
