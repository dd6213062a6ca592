import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The short message at the bottom of the window: green for success, red for errors,
// orange for warnings, blue otherwise, with an optional action (such as "Annuler")
// while it shows. A bar that is `queued` lets a notice that comes while another shows
// wait for it; otherwise the newer one replaces it.
Popup {
    id: bar
    property string message
    property string kind: "info"      // "success", "error", "warning", anything else shows as information
    property string customIcon         // set by a notice that carries an action
    property string actionText
    property var actionTag             // given back by actionTriggered: what the action applies to
    property bool queued: false
    property var waiting: []
    property int textSize: 15
    property bool boldText: false
    readonly property string iconName: customIcon !== "" ? customIcon
        : kind === "success" ? "check_circle" : kind === "error" ? "error" : kind === "warning" ? "warning" : "info"
    signal actionTriggered(var tag)

    function show(text, noticeKind) { present(text, noticeKind, "", "", 2000) }
    function showWithAction(text, icon, action, milliseconds, tag) { present(text, "action", icon, action, milliseconds, tag) }
    function present(text, noticeKind, icon, action, milliseconds, tag) {
        const notice = { text: text, kind: noticeKind, icon: icon, action: action, milliseconds: milliseconds, tag: tag }
        if (queued && (visible || waiting.length > 0)) waiting = waiting.concat([notice])
        else showNow(notice)
    }
    function showNow(notice) {
        message = notice.text
        kind = notice.kind
        customIcon = notice.icon
        actionText = notice.action
        actionTag = notice.tag
        timer.interval = notice.milliseconds
        timer.restart()
        open()
    }
    onClosed: {
        if (waiting.length === 0) return
        const next = waiting[0]
        waiting = waiting.slice(1)
        showNow(next)
    }

    objectName: "noticeBar"
    parent: Overlay.overlay
    x: (parent ? parent.width - width : 0) / 2
    y: (parent ? parent.height : 0) - height - 24
    width: Math.min(720, parent ? parent.width - 48 : 720)
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 14
    background: Rectangle {
        radius: 8
        color: bar.kind === "success" ? "#2e7d32" : bar.kind === "error" ? "#c62828"
             : bar.kind === "warning" ? "#ff9800" : bar.kind === "action" ? "#323232" : "#1565c0"
    }
    Timer { id: timer; objectName: "noticeTimer"; onTriggered: bar.close() }

    contentItem: RowLayout {
        spacing: 12
        Item { Layout.fillWidth: true }
        Icon { name: bar.iconName; color: "white"; size: 22 }
        Label {
            objectName: "noticeText"
            text: bar.message
            color: "white"
            font.pixelSize: bar.textSize
            font.bold: bar.boldText
            wrapMode: Text.Wrap
            Layout.maximumWidth: bar.width - 200
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "noticeAction"
            visible: bar.actionText !== ""
            text: bar.actionText
            flat: true
            Material.foreground: "#90caf9"
            onClicked: {
                const tag = bar.actionTag
                timer.stop()
                bar.close()
                bar.actionTriggered(tag)
            }
        }
    }
}
