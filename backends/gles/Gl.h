// The one place that includes GL: the ES 3.0 API (the web build's WebGL 2 has the same).
#pragma once

#include <GLES3/gl3.h>
