#pragma once
#include <../controls/Button.h>
