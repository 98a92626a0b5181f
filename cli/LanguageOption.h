// The --lang option of the commands that write texts for people: the language the texts are
// written in.
#pragma once

#include "cli/CommandLine.h"

// Makes the language named by --lang current; without the option the language stays as it is.
// Throws UsageError for a name that is not one of the built-in languages.
void SetLanguageOption(const CommandLine& line);
