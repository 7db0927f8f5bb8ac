#pragma once

#include "platform/MessageBoxes.h"
#include "platform/ProcessEnd.h"

#include <QList>

// Stand-ins for the message boxes and the end of the process: they record
// what the program asked for and answer as told.
namespace testing {

class MessageRecorder final : public platform::MessageBoxes {
public:
    QList<platform::MessageRequest> shown;
    platform::MessageAnswer answer = platform::MessageAnswer::Ok;
    platform::MessageAnswer show(const platform::MessageRequest& request) override
    {
        shown << request;
        return answer;
    }
};

class EndRecorder final : public platform::ProcessEnder {
public:
    QList<int> requests;
    void end(int exitCode) override { requests << exitCode; }
};

// Both in place for one test's scope.
struct FatalPathRecorder {
    MessageRecorder boxes;
    EndRecorder ends;
    platform::ScopedSeam<platform::MessageBoxes> boxSeam{platform::messageBoxSeam(), boxes};
    platform::ScopedSeam<platform::ProcessEnder> endSeam{platform::processEndSeam(), ends};
};

} // namespace testing
