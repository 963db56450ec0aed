#pragma once

#include "imagesjobtest.h"

#include "images/imagecorrectdlg.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class wcSliderButton;

// Three images in a new job file, the images view over them made active and showing them,
// and the correction bar beside it once MakeBar has made it. The helpers are public so that
// the tables' cases can use them.
class ImageCorrectBarTest : public ImagesJobTest {
public:
    void SetUp() override;
    void TearDown() override;

    // The bar, made and told that the job is open.
    CImageCorrectDlg& MakeBar();
    // Selects the cells of the indexes in the view, one after the other, as clicks with Ctrl do.
    void Select(std::initializer_list<int> indexes);
    wcSliderButton& Field(int id);
    // Types the text into the field and leaves it.
    void Type(int id, const QString& text);
    void SetCrop(const CObjectID& image, double x, double y, double scale);
    void SetColors(const CObjectID& image, std::int32_t red, std::int32_t contrast);

    std::vector<CObjectID> images;
    std::unique_ptr<CImageCorrectDlg> bar;
    using ImagesJobTest::document;
};
