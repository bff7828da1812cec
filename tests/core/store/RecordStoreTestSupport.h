// What the record and backup tests share: the end of a test's session, so
// that the next test in the same process starts with no user logged in.
#pragma once

// Releases the hub and the per-user stores (devices, record files, alarm
// settings) and empties the in-memory plan and alarm-settings stores.
void ReleaseUserStores();
