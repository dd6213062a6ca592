import QtQuick
import QtQuick.Layouts
import Numora

// The association's logo on the left, the partners' logos in turn on the right.
Item {
    id: row
    required property LotoPageState state
    property real sizeFactor: 1
    implicitHeight: 200 * sizeFactor

    RowLayout {
        anchors.fill: parent
        spacing: 12
        Item {
            Layout.preferredWidth: 300 * row.sizeFactor
            Layout.fillHeight: true
            Image {
                objectName: "associationLogo"
                anchors.fill: parent
                source: row.state.logoSource
                sourceSize.height: 400
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Rectangle { Layout.fillHeight: true; implicitWidth: 2; color: "#2196f3" }
        PartnerCarousel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sources: row.state.partnerLogoSources
        }
    }
}
