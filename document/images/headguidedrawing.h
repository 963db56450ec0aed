#pragma once

#include <cstdint>

// How the head guide of the crop tool is drawn over the thumbnails. The values belong to the
// running program, not to a job or the profile: every images view draws with the same ones,
// and each start of the program begins again from the defaults below.
struct HeadGuideDrawing {
    // 1: dotted, a black line under a line of the guide colour with every other pixel off;
    // 2: solid in the guide colour; any other value: no outline.
    std::int32_t LineStyle = 1;
    std::uint32_t LineColor = 0x00FFFFFF; // 0x00BBGGRR
    // Whether the frame outside the guide is washed towards white, and by how many percent.
    bool Shade = true;
    std::int32_t ShadePercent = 60;

    friend bool operator==(const HeadGuideDrawing&, const HeadGuideDrawing&) = default;
};

// The program's values. User-interface thread only.
HeadGuideDrawing& GetHeadGuideDrawing();
