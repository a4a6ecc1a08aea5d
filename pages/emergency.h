// The emergency card: what to do now for a hypo, the warning signs of high
// blood sugar and ketones, and the owner's vet with the phone in large type.
#pragma once

#include "content/emergency_content.h"

#include <QDialog>

class EmergencyDialog final : public QDialog {
    Q_OBJECT
public:
    // Reads the vet's details from the saved profile as it is built.
    explicit EmergencyDialog(QWidget* parent = nullptr);
};
