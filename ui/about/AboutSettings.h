// AboutSettings: the product's addresses shown in the About box. They are settings of the product,
// kept in this one place so that a packager changes them without touching the window.
#pragma once

// Where news of new releases is published; a click on it in the About box opens it in the browser.
inline constexpr const char* kAboutWebAddress = "https://trimora.example.org";

// Where remarks and propositions go; a click opens a new mail to it ("mailto:" + this address).
inline constexpr const char* kAboutEMailAddress = "support@trimora.example.org";

// The version number shown after "Version:", with its leading blank.
inline constexpr const char* kAboutVersionText = " 1";
