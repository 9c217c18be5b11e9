#pragma once
#include <controls/Button.h>
#include <vector>
