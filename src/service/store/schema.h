#pragma once
// The versions of the store's schema. Version n is reached from n - 1 by
// migration step n; the database's PRAGMA user_version says which step ran
// last, and PRAGMA application_id marks the file as the service's.

#include <cstdint>
#include <vector>

namespace kf {

inline constexpr std::int32_t kStoreApplicationId = 0x4B464C44;  // "KFLD"

struct TMigration {
    int version;                           // user_version after this step
    const char* summary;
    std::vector<const char*> statements;   // run in order inside one transaction
};

// Steps 1 .. latest, in order. Never edit a released step: add one.
const std::vector<TMigration>& schemaMigrations();
int latestSchemaVersion();

}  // namespace kf
