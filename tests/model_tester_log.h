// Collects what QAbstractItemModelTester reports, for tests of item models.
#pragma once

#include <QtGlobal>
#include <QString>

#include <string>
#include <vector>

// Collects messages while an instance is alive. The constructor empties the shared static list and
// installs handler, and the destructor puts back the handler that was installed before.
class ModelTesterLog {
public:
    ModelTesterLog() {
        messages().clear();
        previous_ = qInstallMessageHandler(&ModelTesterLog::handler);
    }
    ~ModelTesterLog() { qInstallMessageHandler(previous_); }
    ModelTesterLog(const ModelTesterLog&) = delete;
    ModelTesterLog& operator=(const ModelTesterLog&) = delete;
    static std::vector<std::string>& messages() {
        static std::vector<std::string> m;
        return m;
    }

private:
    // Keeps warnings and critical and fatal messages. Debug and info messages are dropped, and no
    // message is passed on to the previous handler.
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            messages().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};
