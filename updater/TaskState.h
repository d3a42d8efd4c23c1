#pragma once

#include <stdint.h>

// States of the download and installer workers, read by the update window on its timer.
enum : int32_t {
    TASK_IDLE = 0,
    TASK_RUNNING = 1,
    TASK_FAILED = 2,
    TASK_DONE = 3,
};
