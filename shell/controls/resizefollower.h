#pragma once

#include <functional>

class QWidget;

// Calls onResize after every change of the widget's size, for as long as the widget lives:
// owners that share a grid's width among its columns keep the shares as the window grows or
// shrinks.
void FollowResize(QWidget& widget, std::function<void()> onResize);
