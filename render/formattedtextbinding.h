#pragma once

class CInfoSource;
class IFormattedText;

// Fills a text element's template with the page's data: '@' fields insert the source's
// text, '^' fields change the format of the text after them, and "{condition|then|else}"
// blocks keep one of their parts. The element is rewritten in place and, when it has an
// identity, takes a new one over its new content. Failing engine calls raise ComError.
void BindFormattedText(IFormattedText* element, CInfoSource* infoSource);
