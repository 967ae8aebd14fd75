<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Common</name>
    <message>
        <source>System Backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>System Restore</source>
        <translation>系统还原</translation>
    </message>
    <message>
        <source>Data backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Data restore</source>
        <translation>数据还原</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>删除备份</translation>
    </message>
    <message>
        <source>Calculating file size...</source>
        <translation>正在计算文件大小...</translation>
    </message>
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
</context>
<context>
    <name>DefaultEmptyRestoreWidget</name>
    <message>
        <source>Backup files</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>Create Backup</source>
        <translation>创建备份</translation>
    </message>
    <message>
        <source>No available backup files to restore</source>
        <translation>没有可用于还原的备份文件</translation>
    </message>
</context>
<context>
    <name>ImmuBackupModule</name>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
</context>
<context>
    <name>ImmuBackupWidget</name>
    <message>
        <source>Choose a backup way</source>
        <translation>选择备份方式</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>System Backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Back up the partitions and directories that store system files, to resist system breakdown</source>
        <translation>备份存放系统文件的分区和目录，以应对系统崩溃</translation>
    </message>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Specify files and directories to back up, so as to avoid data loss or damage</source>
        <translation>指定要备份的文件和目录，避免数据丢失或损坏</translation>
    </message>
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>One click clone the system and data, and can be installed to other device</source>
        <translation>一键克隆系统和数据，可安装到其他设备</translation>
    </message>
    <message>
        <source>System clone is not supported in the current environment.</source>
        <translation>当前环境不支持系统克隆。</translation>
    </message>
    <message>
        <source>Your system contains encrypted partition, system clone is not supported.</source>
        <translation>您的系统包含加密分区，不支持系统克隆。</translation>
    </message>
</context>
<context>
    <name>ImmuFactoryRestoreModule</name>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
</context>
<context>
    <name>ImmuFactoryRestoreWidget</name>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Start Restore</source>
        <translation>开始还原</translation>
    </message>
</context>
<context>
    <name>ImmuRestoreModule</name>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Automatical backup before system updates</source>
        <translation>系统更新前自动备份</translation>
    </message>
    <message>
        <source>Initial backup during system installation</source>
        <translation>系统安装时的初始备份</translation>
    </message>
    <message>
        <source>Initial backup</source>
        <translation>初始备份</translation>
    </message>
</context>
<context>
    <name>ImmuRestoreWidget</name>
    <message>
        <source>Backup files</source>
        <translation>备份文件</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>System backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>System restore</source>
        <translation>系统还原</translation>
    </message>
    <message>
        <source>Data backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Data restore</source>
        <translation>数据还原</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>删除备份</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
</context>
<context>
    <name>MainWindowSnipe</name>
    <message>
        <source>Logs</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>The current environment is live system, can not use backup and restore tools.</source>
        <translation>当前环境为live系统，无法使用备份还原工具。</translation>
    </message>
    <message>
        <source>It is not recommended to run this tool in the live system</source>
        <translation>不建议在live系统中运行此工具</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>button</comment>
        <translation>退出</translation>
    </message>
    <message>
        <source>This app does not work for your system, as it only supports ext4, btrfs and xfs file systems.</source>
        <translation>此应用不适用于您的系统，它仅支持ext4、btrfs和xfs文件系统。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Backup and Restore</source>
        <translation>备份还原</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Backup and Restore is a tool for system backup and restore, and data backup and recovery.</source>
        <translation>备份还原是一款用于系统备份与还原、数据备份与恢复的工具。</translation>
    </message>
</context>
</TS>
