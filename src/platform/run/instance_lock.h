// One running copy per user: a lock file held for the life of the process.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

enum class InstanceLockResult { ACQUIRED, ALREADY_RUNNING, UNAVAILABLE };

// Takes the lock named after the application in the user's own runtime
// folder. The lock is released when the process ends, however it ends.
InstanceLockResult acquire_instance_lock(const std::string& application_name);

// The folder the lock lives in, the same for every copy of one user
// whatever its environment: /run/user/UID when it is the user's private
// folder, else /tmp/<name>-UID (made private if missing). <NAME>_LOCK_DIR
// (e.g. VELQUOR_LOCK_DIR), when it names a private folder, replaces both.
// Empty when no folder only the user can write is available.
std::string private_runtime_folder(const std::string& application_name);

}  // namespace luna_internal
