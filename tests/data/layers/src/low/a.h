#pragma once
#include <vector>
#include "mid/b.h"
