// What tests use besides.
#include "precompiled.h"

#include <gmock/gmock.h>
