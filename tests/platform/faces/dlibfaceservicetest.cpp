// The service reads its model only from an absolute folder and only whole.

#include "faces/dlibfaceservice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

const char* const kModel = "shape_predictor_68_face_landmarks.dat";

struct FolderCase {
    const char* name;
    // The folder to make the service from, given a fresh temporary folder.
    std::string (*folder)(const QTemporaryDir& temporary);
};

std::string Truncated(const QTemporaryDir& temporary)
{
    QFile model(QDir(QString::fromStdString(facesdk::DefaultModelFolder())).filePath(kModel));
    if (!model.open(QIODevice::ReadOnly))
        return "/no such model";
    QFile cut(temporary.filePath(kModel));
    if (!cut.open(QIODevice::WriteOnly) || cut.write(model.read(1 << 20)) != (1 << 20))
        return "/no such model";
    return temporary.path().toStdString();
}

const FolderCase kFolders[] = {
    // An empty folder must not read from the file system's root.
    {"Empty", [](const QTemporaryDir&) { return std::string(); }},
    // A relative one would read from wherever the program was started, even where that holds
    // the model.
    {"Relative", [](const QTemporaryDir&) {
         QDir::setCurrent(QStringLiteral("/usr/share"));
         return std::string("dlib");
     }},
    {"RelativeDot", [](const QTemporaryDir&) {
         QDir::setCurrent(QString::fromStdString(facesdk::DefaultModelFolder()));
         return std::string(".");
     }},
    {"NoModelFile", [](const QTemporaryDir& temporary) { return temporary.path().toStdString(); }},
    {"Missing", [](const QTemporaryDir& temporary) { return temporary.filePath("gone").toStdString(); }},
    {"TruncatedModel", &Truncated},
};

class ModelFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ModelFolderTest, RefusesAFolderThatCannotGiveTheWholeModel)
{
    const QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString current = QDir::currentPath();
    EXPECT_THROW(facesdk::CreateDlibFaceService(GetParam().folder(temporary)), std::exception);
    QDir::setCurrent(current);
}

INSTANTIATE_TEST_SUITE_P(Folders, ModelFolderTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelFolder, TheSystemFolderGivesAService)
{
    const facesdk::FaceServicePtr service = facesdk::CreateDlibFaceService(facesdk::DefaultModelFolder());
    ASSERT_TRUE(service);
    EXPECT_TRUE(service->createCapturer());
    EXPECT_TRUE(service->createRecognizer());
    EXPECT_TRUE(service->createFaceAttributesEstimator());
}

} // namespace
