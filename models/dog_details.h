// The dog's details as every page reads them: the profile, parsed once per
// call into values, its save, and the owner's weight unit. Each call throws
// StoreError with the reason.
#pragma once

#include "store/profile.h"

#include <QString>

namespace dog_details {

storage::DogProfile load();
// Saves what the Profile page holds, in one write.
void save(const storage::ProfileEntry& entry);
// "lbs", or "kg" for anything else.
QString weight_unit();

} // namespace dog_details
