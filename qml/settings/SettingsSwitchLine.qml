import QtQuick
import QtQuick.Controls
import Numora

// A settings line with a switch for one boolean preference of the switch table. The
// switch only shows the state's value; a click asks the state to change it.
SettingsLine {
    id: line
    required property SettingsPageState settings
    required property string key

    Switch {
        objectName: "switch:" + line.key
        checkable: false
        checked: line.settings.switches[line.key] === true
        onClicked: line.settings.setSwitch(line.key, !checked)
    }
}
