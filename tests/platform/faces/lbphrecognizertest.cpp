// The recogniser's distances, taken over the bins a template fills, are OpenCV's chi-square
// distance over every bin: for histograms that share some bins, fill some alone and leave
// others empty, in a match of two and in a search over an index.

#include "faces/lbphrecognizer.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <QByteArray>
#include <QDataStream>

#include <random>
#include <sstream>
#include <vector>

namespace {

constexpr int kBins = 16384;

// A histogram filling about the share of bins given, each cell of 256 bins summing to 1 as
// the recogniser's do.
cv::Mat Histogram(std::mt19937& random, double filled)
{
    cv::Mat histogram(1, kBins, CV_32F, cv::Scalar(0));
    std::bernoulli_distribution fills(filled);
    std::uniform_real_distribution<float> value(0.01f, 1.0f);
    for (int cell = 0; cell < kBins / 256; ++cell) {
        float sum = 0.0f;
        for (int bin = cell * 256; bin < (cell + 1) * 256; ++bin) {
            if (fills(random))
                sum += histogram.at<float>(0, bin) = value(random);
        }
        for (int bin = cell * 256; sum > 0.0f && bin < (cell + 1) * 256; ++bin)
            histogram.at<float>(0, bin) /= sum;
    }
    return histogram;
}

// The template as the job stores it, read back by the recogniser.
facesdk::TemplatePtr Loaded(facesdk::Recognizer& recognizer, const cv::Mat& histogram)
{
    QByteArray stored("LBPH");
    QDataStream out(&stored, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint32(1) << quint32(kBins);
    for (int i = 0; i < kBins; ++i)
        out << histogram.at<float>(0, i);
    std::istringstream bytes(stored.toStdString());
    return recognizer.loadTemplate(bytes);
}

TEST(LbphRecognizer, DistancesAreTheChiSquareOverEveryBin)
{
    std::mt19937 random(11);
    const facesdk::RecognizerPtr recognizer = facesdk::CreateLbphRecognizer();
    const cv::Mat query = Histogram(random, 0.25);
    // Sparse and dense ones, an empty one and the query itself.
    std::vector<cv::Mat> histograms = {Histogram(random, 0.25), Histogram(random, 0.05), Histogram(random, 1.0),
                                       cv::Mat(1, kBins, CV_32F, cv::Scalar(0)), query.clone(), Histogram(random, 0.25)};
    std::vector<facesdk::TemplatePtr> templates;
    for (const cv::Mat& histogram : histograms)
        templates.push_back(Loaded(*recognizer, histogram));
    const facesdk::TemplatePtr asked = Loaded(*recognizer, query);

    std::vector<double> expected;
    for (std::size_t i = 0; i < histograms.size(); ++i) {
        expected.push_back(cv::compareHist(query, histograms[i], cv::HISTCMP_CHISQR_ALT));
        EXPECT_NEAR(recognizer->verifyMatch(*asked, *templates[i]).distance, expected.back(), 1e-9 * (1 + expected.back()))
            << "template " << i;
    }
    EXPECT_EQ(recognizer->verifyMatch(*asked, *templates[4]).distance, 0.0);

    const std::vector<facesdk::SearchResult> found =
        recognizer->search(*asked, *recognizer->createIndex(templates), histograms.size());
    ASSERT_EQ(found.size(), histograms.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].match.distance, expected.at(found[k].i), 1e-9 * (1 + expected.at(found[k].i))) << "rank " << k;
        if (k > 0) {
            EXPECT_LE(found[k - 1].match.distance, found[k].match.distance) << "rank " << k;
        }
    }
    EXPECT_EQ(found.front().i, 4u);
}

} // namespace
