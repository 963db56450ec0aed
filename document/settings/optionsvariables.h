#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

// The values of the profile section "Settings" that belong to the views and services that
// read them, loaded and saved with the options (COptions). Some have no reader besides the
// loading and saving: they are kept from one run to the next unchanged. User-interface
// thread only.
struct OptionsVariables {
    // The images filter.
    std::int32_t ImagesFilter = 0;
    bool ImagesFilterUsingPrimary = false;
    bool ImagesFilterUsingPoses = false;
    QString ImagesFilterUsingPose;
    bool ImagesFilterNot = false;
    bool ImagesFilterDefault = false;
    std::int32_t ImagesFilterMatched = 0;

    // The orders of the job and their view (the orders filter is the document's:
    // document/orders/ordersfilter.h).
    std::int32_t OrdersSort = 0;
    bool OrdersSortDescending = false;
    bool OrdersShowCompleted = false;
    std::int32_t OrdersQueue = 1;
    bool OrdersOpenCustomerEdit = false;
    bool CheckPreOrders = false;
    bool HasOrderedQueue = true;
    bool HasOrderedQueueAny = true;
    bool HasOrderedOrder = false;
    bool HasOrderedOrderPack = true;
    QString HasOrderedOrderPackIgnore;
    bool HasOrderedOrderComposite = false;
    bool HasOrderedOrderGroup = false;

    // The page view.
    bool PagePopup = false;

    // Page printing: the characters that mark sections and indexes in page texts.
    QChar PrintSectionChar = u'^';
    QChar PrintIndexChar = u'#';

    // The group version dialog lists only the templates that fit.
    bool FilterTemplates = false;
    // The colour chroma-keyed spill is replaced by.
    std::int32_t SpillSuppressColor = 8355711;
    // The template catalogues follow changes in their folders.
    bool MonitorTemplatePaths = true;
    // The options dialog's "I send my jobs to a lab using SQL".
    bool JobSentToSQL = false;

    // Faces in the images view.
    bool FaceDetailsOn = false;
    bool FaceLinesOn = true;
    // Thresholds of face detection and recognition, as fractions; the profile holds them as
    // whole hundredths. The head-angle limits of stored faces are the document's
    // (FaceCaptureLimits).
    double FaceCaptureScoreThreshold = 0.6;
    double FaceCaptureScoreThreshold1 = 0.5;
    double FaceCaptureScoreThreshold2 = 0.4;
    double FaceTemplateSame = 0.9;
    double FaceEyesClosed = 0.1;

    bool CorrectTemplateHolePlacement = false;
    // The folder of the designs report.
    QString DesignsReportPath;
};

OptionsVariables& GetOptionsVariables();
