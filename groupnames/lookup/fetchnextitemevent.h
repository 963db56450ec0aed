#pragma once

#include <QEvent>

// Posted by the lookup widget to itself: one search result is merged per event, so that the
// user's typing is handled between results.
class FetchNextItemEvent : public QEvent {
public:
    FetchNextItemEvent();
};
