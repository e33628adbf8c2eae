#pragma once

// The block reader of column files lives in common; this header stays for callers elsewhere.
#include "common/lectorcolumnas.h"
