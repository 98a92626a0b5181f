/*
 * Fills both vectors with formats released from their smart pointers, so the destructor has to
 * delete them itself.
 */
#include "cli/TotalFormats.h"

TotalFormats::TotalFormats(const SchemeDocument& document) {
  for (const auto& model : document.Inputs()) inputs.push_back(model->CreateFormat(true).release());
  for (const auto& model : document.Outputs()) outputs.push_back(model->CreateFormat(true).release());
}

TotalFormats::~TotalFormats() {
  inputs.DeleteAll();
  outputs.DeleteAll();
}
