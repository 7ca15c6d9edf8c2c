// The non-visual main part: owns its implementation, which makes and shows the frame when the
// part reports ready.
#pragma once

#include "ocl/parts.h"

#include <memory>
#include <optional>
#include <string>

class kvmainImpl;

class kvmain : public IVBMain {
public:
    kvmain();
    ~kvmain() override;

    // Sends "IVBMiscellaneousIds::readyId" to the part's observers.
    kvmain& initializePart();

    // Why the frame could not be made or loaded, once its making failed.
    const std::optional<std::string>& startFailure() const;

private:
    std::unique_ptr<kvmainImpl> impl_;
};
