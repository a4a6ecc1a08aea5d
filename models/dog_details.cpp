#include "models/dog_details.h"

#include "store/storage.h"

namespace dog_details {

storage::DogProfile load() {
    return storage::load_dog_profile();
}

void save(const storage::ProfileEntry& entry) {
    storage::save_profile_entry(entry);
}

QString weight_unit() {
    return storage::get_weight_unit();
}

} // namespace dog_details
