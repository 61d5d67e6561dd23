#pragma once
#include <QWidget>
#include "low/a.h"
