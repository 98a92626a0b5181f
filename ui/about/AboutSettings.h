// AboutSettings: what the About box shows of the product, kept in this one place. The version is the
// build's project version (ui/about/ProductVersion.h.in), so it changes with the package's version
// and never by hand here. The box names no web or mail address: the program has none to offer, and
// its help is the manual that ships with it.
#pragma once

#include "ui/about/ProductVersion.h"

// The version number shown after "Version:", with its leading blank: the project's version, the
// same that names the package.
inline constexpr const char* kAboutVersionText = " " TRIMORA_VERSION;
