#pragma once

#include "faces/faceservice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A face service whose objects do what the test sets and count what they are asked.
// Templates are their bytes; a template's bytes must start with "T" to load.
struct FakeFaceCalls {
    int servicesMade = 0;
    int capturersMade = 0;
    int recognizersMade = 0;
    int estimatorsMade = 0;
    int captures = 0;
    int loads = 0;
    int indexesBuilt = 0;
    int searches = 0;
    std::map<std::string, double> parameters;
};

struct FakeFaceSetup {
    bool capturerFails = false;
    bool recognizerFails = false;
    bool estimatorFails = false;
    bool captureThrows = false;
    // What each capture finds.
    std::vector<facesdk::RawSamplePtr> samples;
};

class FakeSample : public facesdk::RawSample {
public:
    FakeSample(const facesdk::Rectangle& rectangle, float score, std::string templateBytes);

    facesdk::Rectangle getRectangle() const override { return m_rectangle; }
    // 21 points spanning the rectangle: ear-side jaw points at its sides, eyes a third down,
    // chin at its bottom.
    std::vector<facesdk::Point> getLandmarks() const override;
    facesdk::Angles getAngles() const override { return {9.0f, 18.0f, -36.0f}; }
    float getScore() const override { return m_score; }

    const std::string& templateBytes() const { return m_templateBytes; }

private:
    facesdk::Rectangle m_rectangle;
    float m_score;
    std::string m_templateBytes;
};

std::shared_ptr<facesdk::FaceService> MakeFakeFaceService(std::shared_ptr<FakeFaceSetup> setup,
                                                          std::shared_ptr<FakeFaceCalls> calls);
