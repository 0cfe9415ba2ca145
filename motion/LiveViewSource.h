#pragma once

#include "motion/MonitoredArea.h"
#include "picture/Picture.h"

namespace kv {

// What the motion analysis reads of the live view: its picture and the area drawn on it.
class LiveViewSource {
public:
    virtual ~LiveViewSource() = default;
    virtual const Picture& LivePicture() const = 0;
    virtual const MonitoredArea& Area() const = 0;
};

}  // namespace kv
