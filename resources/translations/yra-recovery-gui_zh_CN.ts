<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdvancedGhostWidget</name>
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>Select a directory to save the .yimg image file</source>
        <translation>选择保存.yimg镜像文件的目录</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>制作</translation>
    </message>
    <message>
        <source>Storage location:</source>
        <translation>存储位置：</translation>
    </message>
    <message>
        <source>Reselect a directory</source>
        <translation>重新选择目录</translation>
    </message>
    <message>
        <source>The file system of the selected directory is unsupported. Please select one on a disk in ext4, btrfs, xfs format.</source>
        <translation>不支持所选目录的文件系统，请选择ext4、btrfs、xfs格式磁盘上的目录。</translation>
    </message>
    <message>
        <source>Calculating space...</source>
        <translation>正在计算空间...</translation>
    </message>
</context>
<context>
    <name>AdvancedModule</name>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>The system has enabled peripherals management, cannot use full machine backup.</source>
        <translation>系统已启用外设管控，无法使用整机备份。</translation>
    </message>
    <message>
        <source>Space calculating failed</source>
        <translation>空间计算失败</translation>
    </message>
    <message>
        <source>Insufficient space in the selected directory. Please reselect one.</source>
        <translation>所选目录空间不足，请重新选择。</translation>
    </message>
    <message>
        <source>Choosing an external disk will reduce the production speed and success rate. Please choose carefully.</source>
        <translation>选择外接磁盘会降低制作速度和成功率，请谨慎选择。</translation>
    </message>
    <message>
        <source>Failed to create the .yimg image file</source>
        <translation>.yimg镜像文件制作失败</translation>
    </message>
    <message>
        <source>Creating the .yimg image file</source>
        <translation>正在制作.yimg镜像文件</translation>
    </message>
    <message>
        <source>Time remaining:</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Your system may be stuck in the process, please wait patiently</source>
        <translation>此过程中系统可能会出现卡顿，请耐心等待</translation>
    </message>
    <message>
        <source>Creation successful!</source>
        <translation>制作成功！</translation>
    </message>
    <message>
        <source>Sorry, creation failed!</source>
        <translation>抱歉，制作失败！</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>button</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>View Image File</source>
        <translation>查看镜像文件</translation>
    </message>
    <message>
        <source>Please create a folder name &apos;clone&apos; on the USB driver, and move the yimg file into the folder. When installing the system, please select &apos;Install yimg&apos;, import the yimg file for installation, the clone data will be installed on the other device.</source>
        <translation>请在U盘中创建名为“clone”的文件夹，并将yimg文件移动到该文件夹中。安装系统时，请选择“安装yimg”，导入yimg文件进行安装，克隆数据将被安装到其他设备上。</translation>
    </message>
    <message>
        <source>Task conflict, user %1&apos;s task %2 has not been completed</source>
        <translation>任务冲突，用户%1的任务%2尚未完成</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
</context>
<context>
    <name>AdvancedWidget</name>
    <message>
        <source>Choose an advanced function</source>
        <translation>选择高级功能</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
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
    <name>BackupFileManagerDialog</name>
    <message>
        <source>Backup files</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>System backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Data backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Backup File</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>BackupModule</name>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Backup successful!</source>
        <translation>备份成功！</translation>
    </message>
    <message>
        <source>Sorry, backup failed!</source>
        <translation>抱歉，备份失败！</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>button</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>The system has enabled security management and the backup and restore function cannot be used. Please contact the administrator.</source>
        <translation>系统已启用安全管控，无法使用备份还原功能，请联系管理员。</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
    <message>
        <source>Calculating file size...</source>
        <translation>正在计算文件大小...</translation>
    </message>
    <message>
        <source>Cannot back up data to the read-only device</source>
        <translation>无法将数据备份到只读设备</translation>
    </message>
    <message>
        <source>Insufficient disk space on the device</source>
        <translation>设备磁盘空间不足</translation>
    </message>
    <message>
        <source>Backing up...</source>
        <translation>正在备份...</translation>
    </message>
    <message>
        <source>Time remaining: </source>
        <translation>剩余时间： </translation>
    </message>
    <message>
        <source>To avoid data loss, please do not use your computer during the process.</source>
        <translation>为避免数据丢失，请勿在此过程中使用计算机。</translation>
    </message>
    <message>
        <source>The system contains encrypted partition, please decrypt it before using the backup and restore function.</source>
        <translation>系统包含加密分区，请先解密再使用备份还原功能。</translation>
    </message>
    <message>
        <source>System backup is not supported in the current environment.</source>
        <translation>当前环境不支持系统备份。</translation>
    </message>
    <message>
        <source>System contains encrypted partition or lvm format partition, system backup is not supported.</source>
        <translation>系统包含加密分区或lvm格式分区，不支持系统备份。</translation>
    </message>
    <message>
        <source>Insufficient disk space. Please clean up first.</source>
        <translation>磁盘空间不足，请先清理。</translation>
    </message>
    <message>
        <source>Task conflict, user %1&apos;s task %2 has not been completed</source>
        <translation>任务冲突，用户%1的任务%2尚未完成</translation>
    </message>
</context>
<context>
    <name>BackupWidget</name>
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
        <source>Back up the partitions and directories that store system files, to resist system breakdown.</source>
        <translation>备份存放系统文件的分区和目录，以应对系统崩溃。</translation>
    </message>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Specify files and directories to back up, so as to avoid data loss or damage.</source>
        <translation>指定要备份的文件和目录，避免数据丢失或损坏。</translation>
    </message>
</context>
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
    <name>DataBackupWidget</name>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Select the data to back up</source>
        <translation>选择要备份的数据</translation>
    </message>
    <message>
        <source>Backup directory</source>
        <translation>备份目录</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Backup</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>ID.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Please insert a removable disk, supported format: ext4, btrfs, xfs</source>
        <translation>请插入移动磁盘，支持的格式：ext4、btrfs、xfs</translation>
    </message>
    <message>
        <source>Please select data in the current user&apos;s home directory</source>
        <translation>请选择当前用户主目录中的数据</translation>
    </message>
    <message>
        <source>The selected directory is in included in %1</source>
        <translation>所选目录已包含在%1中</translation>
    </message>
</context>
<context>
    <name>DefaultDataRestoreWidget</name>
    <message>
        <source>No available data backup to restore</source>
        <translation>没有可用于还原的数据备份</translation>
    </message>
    <message>
        <source>Return</source>
        <comment>button</comment>
        <translation>返回</translation>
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
    <name>DeleteWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ImmuActionWidget</name>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Your current system will be restored, and your data may be affected. Are you sure you want to restore your system?</source>
        <translation>您当前的系统将被还原，数据可能会受到影响。确定要还原系统吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Restore</source>
        <comment>button</comment>
        <translation>还原</translation>
    </message>
    <message>
        <source>Unable to read the free space on the device</source>
        <translation>无法读取设备的可用空间</translation>
    </message>
    <message>
        <source>Insufficient disk space on the device</source>
        <translation>设备磁盘空间不足</translation>
    </message>
    <message>
        <source>Data Restore</source>
        <translation>数据还原</translation>
    </message>
</context>
<context>
    <name>ImmuBackupModule</name>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Backup successful!</source>
        <translation>备份成功！</translation>
    </message>
    <message>
        <source>Sorry, backup failed!</source>
        <translation>抱歉，备份失败！</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>button</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>Operation failed,error code: %1</source>
        <translation>操作失败，错误码：%1</translation>
    </message>
    <message>
        <source>Creation successful!</source>
        <translation>制作成功！</translation>
    </message>
    <message>
        <source>Sorry, creation failed!</source>
        <translation>抱歉，制作失败！</translation>
    </message>
    <message>
        <source>View Image File</source>
        <translation>查看镜像文件</translation>
    </message>
    <message>
        <source>Please create a folder name &apos;clone&apos; on the USB driver, and move the yimg file into the folder. When installing the system, please select &apos;Install yimg&apos;, import the yimg file for installation, the clone data will be installed on the other device.</source>
        <translation>请在U盘中创建名为“clone”的文件夹，并将yimg文件移动到该文件夹中。安装系统时，请选择“安装yimg”，导入yimg文件进行安装，克隆数据将被安装到其他设备上。</translation>
    </message>
    <message>
        <source>Select a directory to save the .yimg image file</source>
        <translation>选择保存.yimg镜像文件的目录</translation>
    </message>
    <message>
        <source>Space calculating failed</source>
        <translation>空间计算失败</translation>
    </message>
    <message>
        <source>Choosing an external disk will reduce the production speed and success rate. Please choose carefully.</source>
        <translation>选择外接磁盘会降低制作速度和成功率，请谨慎选择。</translation>
    </message>
    <message>
        <source>Enough available space in selected directory</source>
        <translation>所选目录可用空间充足</translation>
    </message>
    <message>
        <source>Insufficient space in the selected directory. Please reselect one.</source>
        <translation>所选目录空间不足，请重新选择。</translation>
    </message>
    <message>
        <source>Failed to create the .yimg image file</source>
        <translation>.yimg镜像文件制作失败</translation>
    </message>
    <message>
        <source>Creating the .yimg image file</source>
        <translation>正在制作.yimg镜像文件</translation>
    </message>
    <message>
        <source>Time remaining:</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Your system may be stuck in the process, please wait patiently</source>
        <translation>此过程中系统可能会出现卡顿，请耐心等待</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
    <message>
        <source>The system has enabled security management and the backup and restore function cannot be used. Please contact the administrator.</source>
        <translation>系统已启用安全管控，无法使用备份还原功能，请联系管理员。</translation>
    </message>
    <message>
        <source>Calculating file size...</source>
        <translation>正在计算文件大小...</translation>
    </message>
    <message>
        <source>Cannot back up data to the read-only device</source>
        <translation>无法将数据备份到只读设备</translation>
    </message>
    <message>
        <source>Insufficient disk space on the device</source>
        <translation>设备磁盘空间不足</translation>
    </message>
    <message>
        <source>Backing up...</source>
        <translation>正在备份...</translation>
    </message>
    <message>
        <source>Time remaining: </source>
        <translation>剩余时间： </translation>
    </message>
    <message>
        <source>To avoid data loss, please do not use your computer during the process.</source>
        <translation>为避免数据丢失，请勿在此过程中使用计算机。</translation>
    </message>
    <message>
        <source>Insufficient disk space. Please clean up first.</source>
        <translation>磁盘空间不足，请先清理。</translation>
    </message>
    <message>
        <source>Task conflict, user %1&apos;s task %2 has not been completed</source>
        <translation>任务冲突，用户%1的任务%2尚未完成</translation>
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
    <name>ImmuDataBackupWidget</name>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Specify files and directories to back up, so as to avoid data loss or damage</source>
        <translation>指定要备份的文件和目录，避免数据丢失或损坏</translation>
    </message>
    <message>
        <source>Select the data to back up</source>
        <translation>选择要备份的数据</translation>
    </message>
    <message>
        <source>ID.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Backup directory</source>
        <translation>备份目录</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message>
        <source>Start Backup</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>Please insert a removable disk, supported format: ext4, btrfs, xfs</source>
        <translation>请插入移动磁盘，支持的格式：ext4、btrfs、xfs</translation>
    </message>
    <message>
        <source>The file system of the device is unsupported. Please select one in ext4, btrfs, xfs format.</source>
        <translation>不支持该设备的文件系统，请选择ext4、btrfs、xfs格式的设备。</translation>
    </message>
    <message>
        <source>Please select data in the current user&apos;s home directory</source>
        <translation>请选择当前用户主目录中的数据</translation>
    </message>
    <message>
        <source>The selected directory is in included in %1</source>
        <translation>所选目录已包含在%1中</translation>
    </message>
    <message>
        <source>%1 ...</source>
        <translation>%1 ...</translation>
    </message>
</context>
<context>
    <name>ImmuFactoryRestoreModule</name>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
    <message>
        <source>Cannot find the initial backup file</source>
        <translation>找不到初始备份文件</translation>
    </message>
    <message>
        <source>Restoring...</source>
        <translation>正在还原...</translation>
    </message>
    <message>
        <source>Time remaining: </source>
        <translation>剩余时间： </translation>
    </message>
    <message>
        <source>To avoid data loss, please do not use your computer during the process.</source>
        <translation>为避免数据丢失，请勿在此过程中使用计算机。</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>button</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>Operation failed,error code: %1</source>
        <translation>操作失败，错误码：%1</translation>
    </message>
    <message>
        <source>Restore successful!</source>
        <translation>还原成功！</translation>
    </message>
    <message>
        <source>Sorry, restore failed!</source>
        <translation>抱歉，还原失败！</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>System restore is ready. Do you want to reboot and restore your system now?</source>
        <translation>系统还原已准备就绪，是否立即重启并还原系统？</translation>
    </message>
    <message>
        <source>Reboot Later</source>
        <translation>稍后重启</translation>
    </message>
    <message>
        <source>Reboot and Restore</source>
        <translation>重启并还原</translation>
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
    <message>
        <source>It will reset data on your system disk but keep your personal data. You need to create an account with the same username as the current user so that you can access your personal data later. Please confirm before proceeding.</source>
        <translation>此操作将重置系统盘上的数据，但会保留您的个人数据。您需要创建一个与当前用户同名的账户，以便之后访问您的个人数据。请确认后再继续。</translation>
    </message>
    <message>
        <source>Keep Personal Files</source>
        <translation>保留个人文件</translation>
    </message>
    <message>
        <source>Reset to Factory Settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>It will permanently clear data of all users on this device, please confirm before proceeding</source>
        <translation>此操作将永久清除本设备上所有用户的数据，请确认后再继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm and Reset</source>
        <translation>确认并恢复</translation>
    </message>
    <message>
        <source>Keep personal files and apps</source>
        <translation>保留个人文件和应用</translation>
    </message>
    <message>
        <source>Restore your system to the initial installation state</source>
        <translation>将系统恢复到初始安装状态</translation>
    </message>
</context>
<context>
    <name>ImmuGhostWidget</name>
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>One click clone the system and data, and can be installed to other device</source>
        <translation>一键克隆系统和数据，可安装到其他设备</translation>
    </message>
    <message>
        <source>Storage location:</source>
        <translation>存储位置：</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Select a directory to save the .yimg image file</source>
        <translation>选择保存.yimg镜像文件的目录</translation>
    </message>
    <message>
        <source>Available: %1GB/%2GB</source>
        <translation>可用：%1GB/%2GB</translation>
    </message>
    <message>
        <source>Start Backup</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>Available: %1/%2</source>
        <translation>可用：%1/%2</translation>
    </message>
    <message>
        <source>The file system of the selected directory is unsupported. Please select one on a disk in ext4, btrfs, xfs format.</source>
        <translation>不支持所选目录的文件系统，请选择ext4、btrfs、xfs格式磁盘上的目录。</translation>
    </message>
    <message>
        <source>Calculating space...</source>
        <translation>正在计算空间...</translation>
    </message>
</context>
<context>
    <name>ImmuItemFrame</name>
    <message>
        <source>Used</source>
        <translation>已用</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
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
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>button</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>Restoring...</source>
        <translation>正在还原...</translation>
    </message>
    <message>
        <source>Time remaining: </source>
        <translation>剩余时间： </translation>
    </message>
    <message>
        <source>To avoid data loss, please do not use your computer during the process.</source>
        <translation>为避免数据丢失，请勿在此过程中使用计算机。</translation>
    </message>
    <message>
        <source>Restore successful!</source>
        <translation>还原成功！</translation>
    </message>
    <message>
        <source>Sorry, restore failed!</source>
        <translation>抱歉，还原失败！</translation>
    </message>
    <message>
        <source>The backup file was parsed successfully</source>
        <translation>备份文件解析成功</translation>
    </message>
    <message>
        <source>Failed to parse the backup file</source>
        <translation>备份文件解析失败</translation>
    </message>
    <message>
        <source>Operation failed,error code: %1</source>
        <translation>操作失败，错误码：%1</translation>
    </message>
    <message>
        <source>Task conflict, user %1&apos;s task %2 has not been completed</source>
        <translation>任务冲突，用户%1的任务%2尚未完成</translation>
    </message>
    <message>
        <source>System restore is ready. Do you want to reboot and restore your system now?</source>
        <translation>系统还原已准备就绪，是否立即重启并还原系统？</translation>
    </message>
    <message>
        <source>Reboot Later</source>
        <translation>稍后重启</translation>
    </message>
    <message>
        <source>Reboot and Restore</source>
        <translation>重启并还原</translation>
    </message>
</context>
<context>
    <name>ImmuRestoreWidget</name>
    <message>
        <source>Backup files</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>Create Backup</source>
        <translation>创建备份</translation>
    </message>
    <message>
        <source>System Backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Backup File</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>ImmuSystemBackupWidget</name>
    <message>
        <source>System Backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Backup system files to protect you against system failure</source>
        <translation>备份系统文件，以应对系统故障</translation>
    </message>
    <message>
        <source>Storage location:</source>
        <translation>存储位置：</translation>
    </message>
    <message>
        <source>Storage space status:</source>
        <translation>存储空间状态：</translation>
    </message>
    <message>
        <source>Immutable systems use designated storage space for system backups, do not modify the storage paths</source>
        <translation>不可变系统使用指定的存储空间进行系统备份，请勿修改存储路径</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message>
        <source>Start Backup</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>Available: %1/%2</source>
        <translation>可用：%1/%2</translation>
    </message>
    <message>
        <source>Insufficient disk space. Please clean up first.</source>
        <translation>磁盘空间不足，请先清理。</translation>
    </message>
</context>
<context>
    <name>InitializeRestoreZem</name>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Keep personal files and apps</source>
        <translation>保留个人文件和应用</translation>
    </message>
    <message>
        <source>Select keep personal files will keep your personal data while reset your system to factory settings.</source>
        <translation>选择保留个人文件，将在恢复出厂设置的同时保留您的个人数据。</translation>
    </message>
    <message>
        <source>Applying changes to your system...</source>
        <translation>正在将更改应用到系统...</translation>
    </message>
    <message>
        <source>Start Restore</source>
        <translation>开始还原</translation>
    </message>
    <message>
        <source>The initial backup file does not exist, so your system cannot be reset to factory settings.</source>
        <translation>初始备份文件不存在，无法恢复出厂设置。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm and Reset</source>
        <translation>确认并恢复</translation>
    </message>
    <message>
        <source>Keep Personal Files</source>
        <translation>保留个人文件</translation>
    </message>
    <message>
        <source>It will reset data on your system disk but keep your personal data. You need to create an account with the same username as the current user so that you can access your personal data later. Please confirm before proceeding.</source>
        <translation>此操作将重置系统盘上的数据，但会保留您的个人数据。您需要创建一个与当前用户同名的账户，以便之后访问您的个人数据。请确认后再继续。</translation>
    </message>
    <message>
        <source>Reset to Factory Settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>It will permanently clear data of all users on this device, please confirm before proceeding</source>
        <translation>此操作将永久清除本设备上所有用户的数据，请确认后再继续</translation>
    </message>
    <message>
        <source>Reboot and Restore</source>
        <translation>重启并还原</translation>
    </message>
    <message>
        <source>System restore is ready. Do you want to reboot and restore your system now?</source>
        <translation>系统还原已准备就绪，是否立即重启并还原系统？</translation>
    </message>
    <message>
        <source>Invalid path</source>
        <translation>路径无效</translation>
    </message>
    <message>
        <source>The initial backup file is broken, so your system cannot be reset to factory settings.</source>
        <translation>初始备份文件已损坏，无法恢复出厂设置。</translation>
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
    <name>MainWindow</name>
    <message>
        <source>Logs</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Backup files</source>
        <translation>备份文件</translation>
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
        <source>Advanced</source>
        <translation>高级</translation>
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
    <message>
        <source>File deletion error: the backup file cannot be deleted.</source>
        <translation>文件删除错误：无法删除备份文件。</translation>
    </message>
    <message>
        <source>Unkown Error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>System backup error: the storage path does not exist.</source>
        <translation>系统备份错误：存储路径不存在。</translation>
    </message>
    <message>
        <source>System backup error: failed to update the grub.</source>
        <translation>系统备份错误：更新grub失败。</translation>
    </message>
    <message>
        <source>System backup error: failed to mount and unmount the disk.</source>
        <translation>系统备份错误：挂载和卸载磁盘失败。</translation>
    </message>
    <message>
        <source>System backup error: initialization failed.</source>
        <translation>系统备份错误：初始化失败。</translation>
    </message>
    <message>
        <source>System backup error: failed to submit the backup.</source>
        <translation>系统备份错误：提交备份失败。</translation>
    </message>
    <message>
        <source>System backup error: failed to check out the version.</source>
        <translation>系统备份错误：检出版本失败。</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
    <message>
        <source>Task conflict, user %1&apos;s task %2 has not been completed</source>
        <translation>任务冲突，用户%1的任务%2尚未完成</translation>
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
    <message>
        <source>System Clone</source>
        <translation>系统克隆</translation>
    </message>
    <message>
        <source>One click clone the system and data, and can be installed to other device.</source>
        <translation>一键克隆系统和数据，可安装到其他设备。</translation>
    </message>
    <message>
        <source>The file system of the device is unsupported. Please select one in ext4, btrfs, xfs format.</source>
        <translation>不支持该设备的文件系统，请选择ext4、btrfs、xfs格式的设备。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Restore</source>
        <translation>开始还原</translation>
    </message>
</context>
<context>
    <name>Recovery.Table.Header</name>
    <message>
        <source>Backup File</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>RestoreModule</name>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
    <message>
        <source>Sorry, restore failed!</source>
        <translation>抱歉，还原失败！</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>button</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cannot find the initial backup file</source>
        <translation>找不到初始备份文件</translation>
    </message>
    <message>
        <source>OSTree is Running, please wait</source>
        <translation>OSTree正在运行，请稍候</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>The system contains encrypted partition, please decrypt it before using the backup and restore function.</source>
        <translation>系统包含加密分区，请先解密再使用备份还原功能。</translation>
    </message>
    <message>
        <source>Your current system will be restored, and your data may be affected. Are you sure you want to restore your system?</source>
        <translation>您当前的系统将被还原，数据可能会受到影响。确定要还原系统吗？</translation>
    </message>
    <message>
        <source>Restore</source>
        <comment>button</comment>
        <translation>还原</translation>
    </message>
    <message>
        <source>System restore is not supported in the current environment.</source>
        <translation>当前环境不支持系统还原。</translation>
    </message>
    <message>
        <source>System contains encrypted partition or lvm format partition, system restore is not supported.</source>
        <translation>系统包含加密分区或lvm格式分区，不支持系统还原。</translation>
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
        <source>Preparing for system restore...</source>
        <translation>正在准备系统还原...</translation>
    </message>
    <message>
        <source>Restoring...</source>
        <translation>正在还原...</translation>
    </message>
    <message>
        <source>Time remaining: </source>
        <translation>剩余时间： </translation>
    </message>
    <message>
        <source>To avoid data loss, please do not use your computer during the process.</source>
        <translation>为避免数据丢失，请勿在此过程中使用计算机。</translation>
    </message>
    <message>
        <source>The system has enabled security management and the backup and restore function cannot be used. Please contact the administrator.</source>
        <translation>系统已启用安全管控，无法使用备份还原功能，请联系管理员。</translation>
    </message>
    <message>
        <source>It is unavailable for corvel alpha version</source>
        <translation>此功能在corvel alpha版本中不可用</translation>
    </message>
    <message>
        <source>Unable to perform the system restore: insufficient disk space</source>
        <translation>无法执行系统还原：磁盘空间不足</translation>
    </message>
    <message>
        <source>Confirm and Reset</source>
        <translation>确认并恢复</translation>
    </message>
    <message>
        <source>It will restore data on your system disk, clear your username and password, but keep your personal data, please confirm before proceeding.</source>
        <translation>此操作将还原系统盘上的数据，清除您的用户名和密码，但会保留您的个人数据，请确认后再继续。</translation>
    </message>
    <message>
        <source>System restore is ready. Do you want to reboot and restore your system now?</source>
        <translation>系统还原已准备就绪，是否立即重启并还原系统？</translation>
    </message>
    <message>
        <source>Reboot and Restore</source>
        <translation>重启并还原</translation>
    </message>
    <message>
        <source>Restore successful!</source>
        <translation>还原成功！</translation>
    </message>
    <message>
        <source>The backup file was parsed successfully</source>
        <translation>备份文件解析成功</translation>
    </message>
    <message>
        <source>Failed to parse the backup file</source>
        <translation>备份文件解析失败</translation>
    </message>
    <message>
        <source>Reboot Later</source>
        <translation>稍后重启</translation>
    </message>
    <message>
        <source>Operation failed,error code: %1</source>
        <translation>操作失败，错误码：%1</translation>
    </message>
    <message>
        <source>Task conflict, user %1&apos;s task %2 has not been completed</source>
        <translation>任务冲突，用户%1的任务%2尚未完成</translation>
    </message>
</context>
<context>
    <name>RestoreWidget</name>
    <message>
        <source>Choose a way to restore data</source>
        <translation>选择还原方式</translation>
    </message>
    <message>
        <source>Attention: Your current system will be restored. Please proceed carefully!</source>
        <translation>注意：您当前的系统将被还原，请谨慎操作！</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>System Restore</source>
        <translation>系统还原</translation>
    </message>
    <message>
        <source>Data Restore</source>
        <translation>数据还原</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Other Ways</source>
        <translation>其他方式</translation>
    </message>
    <message>
        <source>Restore your system from a restore point.</source>
        <translation>从还原点还原系统。</translation>
    </message>
    <message>
        <source>Restore your data from a data backup.</source>
        <translation>从数据备份中还原数据。</translation>
    </message>
    <message>
        <source>Restore your system to the initial installation state.</source>
        <translation>将系统恢复到初始安装状态。</translation>
    </message>
    <message>
        <source>Restore from the backup of Tamsel OS 20.</source>
        <translation>从Tamsel OS 20的备份中还原。</translation>
    </message>
    <message>
        <source>Restore from Initial Backup</source>
        <translation>从初始备份还原</translation>
    </message>
</context>
<context>
    <name>SelectPartitionDialog</name>
    <message>
        <source>Backup location for system backup</source>
        <translation>系统备份的存储位置</translation>
    </message>
    <message>
        <source>Calculating space...</source>
        <translation>正在计算空间...</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>分区</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation>可用空间</translation>
    </message>
    <message>
        <source>Note: You should perform a full backup if the storage location changes. Please delete the old backup files manually.</source>
        <translation>注意：更改存储位置后需要进行完整备份，请手动删除旧的备份文件。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Change</source>
        <comment>button</comment>
        <translation>更改</translation>
    </message>
    <message>
        <source>Backup location successfully set</source>
        <translation>备份位置设置成功</translation>
    </message>
    <message>
        <source>The file system of the partition is unsupported. Please select one in ext4, btrfs, xfs format.</source>
        <translation>不支持该分区的文件系统，请选择ext4、btrfs、xfs格式的分区。</translation>
    </message>
    <message>
        <source>Do not select a partition with the /tmp mount point, which will erase the backup data</source>
        <translation>请勿选择挂载点为/tmp的分区，否则会清除备份数据</translation>
    </message>
    <message>
        <source>Insufficient space in the selected partition</source>
        <translation>所选分区空间不足</translation>
    </message>
    <message>
        <source>DBus error, please try again</source>
        <translation>DBus错误，请重试</translation>
    </message>
</context>
<context>
    <name>SelectPartitionItemDelegate</name>
    <message>
        <source>VG:</source>
        <translation>卷组：</translation>
    </message>
    <message>
        <source>Disk:</source>
        <translation>磁盘：</translation>
    </message>
</context>
<context>
    <name>SysBackupWidgetV20</name>
    <message>
        <source>Back Up</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>System Backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>The data in the boot partition (/boot), root partition (/) and directories /opt and /var will be backed up.</source>
        <translation>将备份引导分区（/boot）、根分区（/）以及/opt和/var目录中的数据。</translation>
    </message>
    <message>
        <source>Full Backup</source>
        <translation>完整备份</translation>
    </message>
    <message>
        <source>Data in all partitions will be backed up.</source>
        <translation>将备份所有分区中的数据。</translation>
    </message>
    <message>
        <source>Select a path to save backup files</source>
        <translation>选择备份文件的保存路径</translation>
    </message>
    <message>
        <source>New Backup</source>
        <translation>新建备份</translation>
    </message>
    <message>
        <source>System Incremental Backup</source>
        <translation>系统增量备份</translation>
    </message>
    <message>
        <source>System backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Backup Type</source>
        <translation>备份类型</translation>
    </message>
    <message>
        <source>Saving Method</source>
        <translation>保存方式</translation>
    </message>
    <message>
        <source>Applying changes to your system...</source>
        <translation>正在将更改应用到系统...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reboot and Backup</source>
        <translation>重启并备份</translation>
    </message>
    <message>
        <source>System backup is ready. Do you want to reboot and backup your system now?</source>
        <translation>系统备份已准备就绪，是否立即重启并备份系统？</translation>
    </message>
    <message>
        <source>Insufficient disk space</source>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>The file system is not supported for backup. Please select one in ext4, btrfs, xfs, reiserfs format.</source>
        <translation>该文件系统不支持备份，请选择ext4、btrfs、xfs、reiserfs格式磁盘上的目录。</translation>
    </message>
    <message>
        <source>Invalid path</source>
        <translation>路径无效</translation>
    </message>
    <message>
        <source>The storage location cannot be in source disk, please reselect</source>
        <translation>存储位置不能位于源磁盘上，请重新选择</translation>
    </message>
    <message>
        <source>Cannot back up data to the read-only device</source>
        <translation>无法将数据备份到只读设备</translation>
    </message>
    <message>
        <source>This directory cannot be used to store backup files, please select a different directory.</source>
        <translation>该目录不能用于存储备份文件，请选择其他目录。</translation>
    </message>
</context>
<context>
    <name>SysRestoreWidgetV20</name>
    <message>
        <source>Keep personal files and apps</source>
        <translation>保留个人文件和应用</translation>
    </message>
    <message>
        <source>Backup directory</source>
        <translation>备份目录</translation>
    </message>
    <message>
        <source>Restore Now</source>
        <translation>立即还原</translation>
    </message>
    <message>
        <source>Restore from backup file</source>
        <translation>从备份文件还原</translation>
    </message>
    <message>
        <source>Restore from a restore point</source>
        <translation>从还原点还原</translation>
    </message>
    <message>
        <source>System Restore</source>
        <translation>系统还原</translation>
    </message>
    <message>
        <source>Please choose the restore method</source>
        <translation>请选择还原方式</translation>
    </message>
    <message>
        <source>Applying changes to your system...</source>
        <translation>正在将更改应用到系统...</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>The initial backup file does not exist, so your system cannot be reset to factory settings.</source>
        <translation>初始备份文件不存在，无法恢复出厂设置。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reboot and Restore</source>
        <translation>重启并还原</translation>
    </message>
    <message>
        <source>System restore is ready. Do you want to reboot and restore your system now?</source>
        <translation>系统还原已准备就绪，是否立即重启并还原系统？</translation>
    </message>
    <message>
        <source>Invalid path</source>
        <translation>路径无效</translation>
    </message>
    <message>
        <source>The initial backup file is broken, so your system cannot be reset to factory settings.</source>
        <translation>初始备份文件已损坏，无法恢复出厂设置。</translation>
    </message>
    <message>
        <source>Backup file is invalid</source>
        <translation>备份文件无效</translation>
    </message>
    <message>
        <source>Confirm and Reset</source>
        <translation>确认并恢复</translation>
    </message>
    <message>
        <source>Keep Personal Files</source>
        <translation>保留个人文件</translation>
    </message>
    <message>
        <source>It will reset data on your system disk but keep your personal data. You need to create an account with the same username as the current user so that you can access your personal data later. Please confirm before proceeding.</source>
        <translation>此操作将重置系统盘上的数据，但会保留您的个人数据。您需要创建一个与当前用户同名的账户，以便之后访问您的个人数据。请确认后再继续。</translation>
    </message>
    <message>
        <source>Reset to Factory Settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>It will permanently clear data of all users on this device, please confirm before proceeding</source>
        <translation>此操作将永久清除本设备上所有用户的数据，请确认后再继续</translation>
    </message>
</context>
<context>
    <name>SystemBackupWidget</name>
    <message>
        <source>System backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Storage location:</source>
        <translation>存储位置：</translation>
    </message>
    <message>
        <source>Select backup directory</source>
        <translation>选择备份目录</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Backup</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>The system uses atomic updates and you cannot change the backup location for system backup.</source>
        <translation>系统采用原子更新，无法更改系统备份的存储位置。</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Size: %1/%2</source>
        <translation>大小：%1/%2</translation>
    </message>
</context>
<context>
    <name>SystemRestoreWidget</name>
    <message>
        <source>Auto backup</source>
        <translation>自动备份</translation>
    </message>
    <message>
        <source>System backup</source>
        <translation>系统备份</translation>
    </message>
    <message>
        <source>Unknown operation</source>
        <translation>未知操作</translation>
    </message>
    <message>
        <source>System Restore</source>
        <translation>系统还原</translation>
    </message>
    <message>
        <source>Select a backup file and restore your system from it.</source>
        <translation>选择一个备份文件，用它还原系统。</translation>
    </message>
    <message>
        <source>Attention: Your current system will be restored, which may affect your data. Please proceed carefully!</source>
        <translation>注意：您当前的系统将被还原，数据可能会受到影响，请谨慎操作！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Restore</source>
        <translation>开始还原</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Backup File</source>
        <translation>备份文件</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
</context>
<context>
    <name>UserDataBackupSelectWidget</name>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Select the data to back up and customize a backup location.</source>
        <translation>选择要备份的数据，并自定义备份位置。</translation>
    </message>
    <message>
        <source>Backup directory</source>
        <translation>备份目录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Please insert a removable disk, supported format: ext4, btrfs, xfs</source>
        <translation>请插入移动磁盘，支持的格式：ext4、btrfs、xfs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>UserDataBackupWidget</name>
    <message>
        <source>Data Backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <source>Select the data to back up and customize a backup location.</source>
        <translation>选择要备份的数据，并自定义备份位置。</translation>
    </message>
    <message>
        <source>Backup directory</source>
        <translation>备份目录</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Backup</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>UserDataRestoreWidget</name>
    <message>
        <source>Data Restore</source>
        <translation>数据还原</translation>
    </message>
    <message>
        <source>Select a backup file and restore your data from it.</source>
        <translation>选择一个备份文件，用它还原数据。</translation>
    </message>
    <message>
        <source>Attention: The existing data will be overwritten. Please proceed carefully!</source>
        <translation>注意：现有数据将被覆盖，请谨慎操作！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>button</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Restore</source>
        <translation>开始还原</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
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
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Data backup</source>
        <translation>数据备份</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Backup and Restore is a tool for system backup and restore, and data backup and recovery.</source>
        <translation>备份还原是一款用于系统备份与还原、数据备份与恢复的工具。</translation>
    </message>
</context>
<context>
    <name>zemFileRestoreWidget</name>
    <message>
        <source>Attention: Your current system will be restored. Please proceed carefully!</source>
        <translation>注意：您当前的系统将被还原，请谨慎操作！</translation>
    </message>
    <message>
        <source>Other Ways</source>
        <translation>其他方式</translation>
    </message>
    <message>
        <source>Select the system backup of Tamsel OS 20</source>
        <translation>选择Tamsel OS 20的系统备份</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Backup file size</source>
        <translation>备份文件大小</translation>
    </message>
    <message>
        <source>Reselect a directory</source>
        <translation>重新选择目录</translation>
    </message>
</context>
</TS>
