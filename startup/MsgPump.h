#pragma once
// The message pump of long operations: handles the queued window messages without
// waiting for more. False when the application is (or became) terminating, else true.
bool PumpMessages();
