#include "document/images/faces.h"

Faces::TemplateIndex::~TemplateIndex() = default;

Faces::~Faces() = default;
