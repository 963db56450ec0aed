#pragma once

#include <QString>

#include <functional>
#include <utility>

// Job tokens in stored folder paths: "@+" stands for the job's safe name, "@<" + a field's
// name + ">" for the text of that job field ("@<jobname>" the safe name too).

// The text made fit to be one element of a path: each of " \ / : | > < ? * and every control
// character becomes "_", and a text of dots only ("." or "..") becomes as many "_", so that it
// can never lead out of the folder it is put into.
QString MakeSafePathElement(const QString& text);

// The path with its tokens replaced, and whether every token had a value. "@+" becomes the
// safe job name; each "@<name>" the safe job name for "jobname" (either case), else the field
// text that fieldText gives for the name, made safe as above. A token without its ">" cuts the
// path where it begins.
std::pair<bool, QString> SubstituteJobTokens(
    const QString& path, const QString& safeJobName, const std::function<QString(const QString& name)>& fieldText);
