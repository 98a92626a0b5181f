// AboutSettings: what the About box shows of the product, kept in this one place so that a
// packager changes it without touching the window. The box names no web or mail address: the
// program has none to offer, and its help is the manual that ships with it.
#pragma once

// The version number shown after "Version:", with its leading blank.
inline constexpr const char* kAboutVersionText = " 1";
