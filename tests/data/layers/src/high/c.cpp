/*
 * Defines one global; its includes reach a ui header, Qt and low/a.h.
 */
#include "high/ui/w.h"
#include <QtCore/QString>
#include "low/a.h"
int c;
