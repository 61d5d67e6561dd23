#pragma once

// Formatted documents: the model (paragraphs of formatted runs) and its RTF
// and plain-text forms.
#include "components/plain_text_document.h"  // IWYU pragma: export
#include "components/rtf_model.h"            // IWYU pragma: export
#include "components/rtf_reader.h"           // IWYU pragma: export
#include "components/rtf_writer.h"           // IWYU pragma: export
