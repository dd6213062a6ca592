#pragma once
// Pictures for the card checker's camera scan: where they come from (the default
// camera, or a test's own frames), and a source that can vanish at any time (a camera
// unplugged mid-scan) and says so instead of leaving the checker waiting.
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace numora {

class FrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;

signals:
    void frame(const QImage& picture);
    // The source is gone or failed; no frame follows.
    void lost(const QString& reason);
};

// True when the system lists at least one camera.
bool cameraPresent();

// The system's default camera, its frames passed on at most 15 times a second: more
// would only queue up behind the decoder.
class CameraFrameSource : public FrameSource {
    Q_OBJECT
public:
    CameraFrameSource();
    ~CameraFrameSource() override;
    void start() override;

private:
    void onVideoFrame(const QVideoFrame& video);
    void onDevicesChanged();

    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    QByteArray m_deviceId;
    QElapsedTimer m_sinceLast;
    bool m_lost = false;
};

} // namespace numora
