/*
 * Opens the system's default camera on start and sends its pictures through a capture session into
 * a video sink. Each picture converted from the sink goes out through frame, at most one every 66
 * ms. A camera error or the device leaving the system's list sets m_lost, so either of them emits
 * lost once and no further frame follows. If no camera exists at start, lost is emitted at once
 * and nothing is opened.
 */
#include "app/loto/camera_scan.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace numora {

bool cameraPresent() { return !QMediaDevices::videoInputs().isEmpty(); }

CameraFrameSource::CameraFrameSource() = default;

CameraFrameSource::~CameraFrameSource() {
    if (m_camera) m_camera->stop();
}

void CameraFrameSource::start() {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        emit lost(QStringLiteral("Aucune caméra n'est disponible."));
        return;
    }
    m_deviceId = device.id();
    m_camera = std::make_unique<QCamera>(device);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &CameraFrameSource::onVideoFrame);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error == QCamera::NoError || m_lost) return;
        m_lost = true;
        emit lost(text.isEmpty() ? QStringLiteral("La caméra s'est arrêtée.") : text);
    });
    // Parented to this source, so it lives as long as the source. Its videoInputsChanged is what
    // reveals an unplugged camera.
    auto* devices = new QMediaDevices(this);
    connect(devices, &QMediaDevices::videoInputsChanged, this, &CameraFrameSource::onDevicesChanged);
    m_sinceLast.start();
    m_camera->start();
}

void CameraFrameSource::onVideoFrame(const QVideoFrame& video) {
    // A gap of at least 66 ms allows about 15 frames a second, and pictures that come sooner are
    // dropped, not queued. The timer starts before the camera does, so a picture within 66 ms of
    // start is dropped too.
    if (m_lost || !video.isValid() || m_sinceLast.elapsed() < 66) return;
    m_sinceLast.restart();
    QImage picture = video.toImage();
    if (!picture.isNull()) emit frame(picture);
}

void CameraFrameSource::onDevicesChanged() {
    if (m_lost) return;
    // The camera still counts as present while its id remains in the system's list.
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.id() == m_deviceId) return;
    m_lost = true;
    if (m_camera) m_camera->stop();
    emit lost(QStringLiteral("La caméra a été débranchée."));
}

} // namespace numora
